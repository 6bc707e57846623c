/*
 * Collects text as UTF-8 in memory and passes it to the file about 1 MiB at a time. Write and
 * WriteLine report no failure. It is remembered until Close, whose result alone tells whether the
 * file is complete.
 */
#include "exchange/ExchangeStream.h"

namespace {
constexpr qsizetype kExchangeStreamChunk = qsizetype(1) << 20;
}

ExchangeStream::~ExchangeStream()
{
    QString ignored;
    if (m_file.isOpen())
        Close(ignored);
}

bool ExchangeStream::Create(const QString& path, QString& error)
{
    m_file.setFileName(path);
    m_buffer.clear();
    m_failed = false;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = m_file.errorString();
        return false;
    }
    m_buffer.reserve(kExchangeStreamChunk + 4096);
    return true;
}

void ExchangeStream::Write(const QString& text)
{
    m_buffer += text.toUtf8();
    if (m_buffer.size() >= kExchangeStreamChunk)
        flush();
}

void ExchangeStream::WriteLine(const QString& text)
{
    if (!text.isEmpty())
        m_buffer += text.toUtf8();
    m_buffer += "\r\n";
    if (m_buffer.size() >= kExchangeStreamChunk)
        flush();
}

void ExchangeStream::flush()
{
    // A short write counts as a failure too. The buffer is emptied either way, so a full disk does
    // not make it grow.
    if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool ExchangeStream::Close(QString& error)
{
    flush();
    const bool ok = !m_failed && m_file.flush();
    // The reason is read before close, which resets the file's error text.
    if (!ok)
        error = m_file.errorString();
    m_file.close();
    return ok;
}
