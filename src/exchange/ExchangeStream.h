#pragma once
// The text file of the exchange document: UTF-8 without a byte-order mark, every line ended by
// CR LF, written through a buffer so that a large export costs few writes.
#include <QByteArray>
#include <QFile>
#include <QString>

class ExchangeStream {
public:
    ExchangeStream() = default;
    ~ExchangeStream();
    ExchangeStream(const ExchangeStream&) = delete;
    ExchangeStream& operator=(const ExchangeStream&) = delete;

    // Creates (replaces) the file. False with the reason in error.
    bool Create(const QString& path, QString& error);
    void Write(const QString& text);
    void WriteLine(const QString& text = QString());
    // Writes what is buffered and closes the file; False when the disk refused it.
    bool Close(QString& error);
    bool IsOpen() const { return m_file.isOpen(); }

private:
    void flush();
    QFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};
