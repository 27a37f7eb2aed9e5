#include "shell/PUListBox.h"

#include "data/EventLog.h"
#include "platform/UserMessages.h"
#include "shell/EventLogView.h"

#include <QTextEdit>
#include <QVBoxLayout>

TPUListBox::TPUListBox(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("PUListBox");
    setWindowTitle("Message Window - Expanded");
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(RichEdit1);
}

void TPUListBox::Refill()
{
    TEventLog* log = MessageLines.data();
    const QStringList lines = log ? log->lines() : QStringList();
    // The log is never trimmed: after weeks it holds many thousands of
    // lines, and writing them all again on every activation would hold the
    // program up at each click. The view takes only what came since.
    const qsizetype fresh = lines.size() - m_shownLines;
    if (log && m_shownLog.data() == log && log->clears() == m_shownClears && fresh >= 0) {
        for (qsizetype i = fresh - 1; i >= 0; --i)
            PrependLogLine(RichEdit1, lines[i]);
    } else {
        FillLogView(RichEdit1, lines);
    }
    m_shownLog = log;
    m_shownClears = log ? log->clears() : 0;
    m_shownLines = lines.size();
}

bool TPUListBox::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        Refill();
    if (e->type() == UserMessageEvent::typeFor(UM_LOG_CHANGED)) {
        Refill();
        return true;
    }
    return QWidget::event(e);
}
