#pragma once
// Another program writing the same database file: its own connection, in a thread of its own,
// takes the write lock, runs the statements and holds them uncommitted for `holdMs` before it
// commits. The constructor returns once the statements are done (and still uncommitted).
#include <QStringList>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/db/Connection.h"

class OtherWriter
{
public:
    OtherWriter(const QString& file, const QStringList& statements, int holdMs)
    {
        std::promise<void> held;
        std::future<void> ready = held.get_future();
        m_thread = std::thread([this, file, statements, holdMs, held = std::move(held)]() mutable {
            bool signalled = false;
            try {
                db::Connection c;
                c.Open(QStringLiteral("Data Source=") + file + QStringLiteral(";"));
                c.BeginTrans();
                for (const QString& sql : statements)
                    c.Execute(sql);
                held.set_value();
                signalled = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                c.CommitTrans();
                c.Close();
            } catch (const std::exception& e) {
                m_error = e.what();
                if (!signalled)
                    held.set_value();
            }
        });
        ready.wait();
    }
    ~OtherWriter() { Finish(); }
    // Waits for the commit; the error of the other side ("" when it committed).
    std::string Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    std::thread m_thread;
    std::string m_error;
};
