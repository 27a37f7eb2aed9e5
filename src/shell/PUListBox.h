#pragma once

#include <QPointer>
#include <QWidget>

class TEventLog;

class QTextEdit;

// The expanded message window: the whole event log in a larger view.
class TPUListBox : public QWidget
{
    Q_OBJECT
public:
    explicit TPUListBox(QWidget* parent = nullptr);

    QTextEdit* RichEdit1 = nullptr;

    void Refill();

protected:
    bool event(QEvent* e) override;

private:
    // What the view holds: the lines of this log up to this many, since
    // its last emptying.
    QPointer<TEventLog> m_shownLog;
    quint64 m_shownClears = 0;
    qsizetype m_shownLines = 0;
};
