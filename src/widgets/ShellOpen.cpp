/*
 * Sends every open request through one function: a hook installed with SetShellOpenHook answers
 * when set, otherwise the desktop opens the URL, and ShellOpenOrWarn shows a warning box when the
 * answer is false.
 */
#include "widgets/ShellOpen.h"

#include "widgets/MessageBoxService.h"

#include <QDesktopServices>
#include <QDir>

namespace {
// A function-local static, so the hook exists on first use whatever order statics are built in.
std::function<bool(const QUrl&)>& hook()
{
    static std::function<bool(const QUrl&)> h;
    return h;
}
} // namespace

bool ShellOpen(const QUrl& url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}

bool ShellOpenFile(const QString& path)
{
    return ShellOpen(QUrl::fromLocalFile(path));
}

bool ShellOpenOrWarn(QWidget* parent, const QUrl& url, const QString& title)
{
    if (ShellOpen(url))
        return true;
    const QString what = url.isLocalFile()
                             ? "The file " + QDir::toNativeSeparators(url.toLocalFile())
                             : "The page " + url.toString();
    ShowMessageBox(parent,
                   {QMessageBox::Warning, title, what + " could not be opened.", QMessageBox::Ok});
    return false;
}

void SetShellOpenHook(std::function<bool(const QUrl&)> h)
{
    hook() = std::move(h);
}
