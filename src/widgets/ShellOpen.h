#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// Opens a web address or a local file (a help page) in the user's browser.
bool ShellOpen(const QUrl& url);
// A local path is opened as a file URL.
bool ShellOpenFile(const QString& path);
// As ShellOpen, and a click that opens nothing (no browser, a page not there)
// is told in a warning box titled title rather than doing nothing.
bool ShellOpenOrWarn(QWidget* parent, const QUrl& url, const QString& title);

// Tests install a hook that records the request instead of starting a browser;
// an empty hook restores the desktop's.
void SetShellOpenHook(std::function<bool(const QUrl&)> hook);
