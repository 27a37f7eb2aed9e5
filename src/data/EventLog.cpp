/*
 * Keeps the shared event log newest first, and formats and colours its lines.
 */
#include "data/EventLog.h"

#include <QLocale>

QPointer<TEventLog> MessageLines;

TEventLog::TEventLog(QObject* parent)
    : QObject(parent)
{}

void TEventLog::add(const QString& line)
{
    m_lines.prepend(line);
    emit lineAdded(line);
}

void TEventLog::clear()
{
    m_lines.clear();
    // Counted before cleared is emitted, so a handler already sees the new count.
    ++m_clears;
    emit cleared();
}

QString FormatLogLine(int kind, const QString& connectionName, const QString& message,
                      const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    // Date in the system's short format and time always 24-hour; DEBUG lines carry no time.
    const QString time =
        locale.toString(when.date(), QLocale::ShortFormat) + " " + when.time().toString("HH:mm:ss");
    switch (kind) {
    case lkError:
        return "ERROR (" + time + "):   <" + connectionName + ">   " + message;
    case lkStatus:
        return "STATUS(" + time + "):   <" + connectionName + ">   " + message;
    default:
        return "DEBUG <" + connectionName + "> " + message;
    }
}

TLogColour LogLineColour(const QString& line)
{
    // ERROR is tested first, so a line with both words is red.
    if (line.contains("ERROR"))
        return TLogColour::Red;
    if (line.contains("DEBUG"))
        return TLogColour::Blue;
    return TLogColour::Black;
}
