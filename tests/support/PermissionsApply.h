#pragma once
// Root reads and writes any file whatever its permissions: while this stands, the calling thread
// obeys them as any user does (its capabilities to override them are set aside), so that a test
// run as root can meet a file it may not read. Works() is false when that cannot be done.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class ScopedPermissionsApply
{
public:
    ScopedPermissionsApply()
    {
        if (::geteuid() != 0) {
            m_works = true;
            return;
        }
        m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_works = m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~ScopedPermissionsApply()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    ScopedPermissionsApply(const ScopedPermissionsApply&) = delete;
    ScopedPermissionsApply& operator=(const ScopedPermissionsApply&) = delete;
    bool Works() const { return m_works; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_works = false;
    bool m_dropped = false;
};

}  // namespace testsupport
