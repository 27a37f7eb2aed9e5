// The About box and the update dialog: what they show and where their
// buttons lead.
#include "TestSupport.h"

#include "app/About.h"
#include "app/Forms.h"
#include "app/Main.h"
#include "app/TolvexUpdate.h"
#include "common/ProgramInfo.h"
#include "widgets/MessageBoxService.h"
#include "widgets/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class AboutAndUpdateTest : public ::testing::Test
{
protected:
    // Both hooks record what they are asked and answer at once, so no browser starts and no box
    // waits for a click; opens decides what every open request reports.
    void SetUp() override
    {
        SetShellOpenHook([this](const QUrl& url) {
            opened.append(url);
            return opens;
        });
        SetMessageBoxAnswerer([this](const TMessageBoxRequest& r) {
            boxes.push_back(r);
            return QMessageBox::Ok;
        });
        CreateForms();
        Main->Timer1->stop();
    }
    // Forms go before the hooks are emptied, and the emptied open hook puts the desktop's opener
    // back for whatever runs next.
    void TearDown() override
    {
        DestroyForms();
        SetShellOpenHook({});
        SetMessageBoxAnswerer({});
    }
    // The release-notes path these tests expect is built from base.path().
    TempBase base;
    QList<QUrl> opened;
    // Set to false to make every open fail, so the warning path runs.
    bool opens = true;
    std::vector<TMessageBoxRequest> boxes;
};

} // namespace

TEST_F(AboutAndUpdateTest, TheUpdateDialogsButtons)
{
    TTolvexUpdate* d = TolvexUpdate;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Software Update");
    EXPECT_EQ(d->Label1->text(), "There's a Tolvex software update available.");

    int result = -1;
    // exec() blocks in the dialog's own event loop, so the clicks are queued to run inside it;
    // Button2 ends that loop with Rejected.
    QTimer::singleShot(0, d, [&] {
        d->Button1->click(); // the dialog stays open
        d->Button3->click();
        EXPECT_TRUE(d->isVisible());
        d->Button2->click();
    });
    result = d->exec();
    EXPECT_EQ(result, QDialog::Rejected);
    // Button1 asked for the update page and Button3 for the release notes under HELP; Button2
    // asked for nothing.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0), QUrl(UpdatePageUrl));
    EXPECT_EQ(opened.at(1), QUrl::fromLocalFile(base.path() + "/HELP/ReleaseNotes.htm"));
    EXPECT_EQ(d->Button1->text(), "  Download Now   ");
    EXPECT_EQ(d->Button2->text(), " Download Later ");
    EXPECT_EQ(d->Button3->text(), "Release Notes");
    // With opens true, no warning box was asked for.
    EXPECT_TRUE(boxes.empty());
}

// With no browser, or no release notes installed, a click says so.
TEST_F(AboutAndUpdateTest, APageThatDoesNotOpenIsSaid)
{
    // Every open now fails, so each of the four requests below must raise its own warning.
    opens = false;
    TTolvexUpdate* d = TolvexUpdate;
    QTimer::singleShot(0, d, [&] {
        d->Button1->click();
        d->Button3->click();
        d->Button2->click();
    });
    d->exec();
    // The menu actions reach the same two pages and must warn the same way, each box titled after
    // its action.
    for (const char* name : {"ReleseNotes1", "CheckforUpdates1"}) {
        QAction* a = Main->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    ASSERT_EQ(opened.size(), 4);
    ASSERT_EQ(boxes.size(), 4u);
    const QString notes = QDir::toNativeSeparators(base.path() + "/HELP/ReleaseNotes.htm");
    const QString page = QUrl(UpdatePageUrl).toString();
    // In the order of the requests: dialog Button1, dialog Button3, then the two actions; Button2
    // opens nothing and adds no box.
    const std::pair<QString, QString> expected[] = {
        {"Software Update", "The page " + page},
        {"Software Update", "The file " + notes},
        {"Relese Notes", "The file " + notes},
        {"Check for Updates", "The page " + page},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes[i].title, expected[i].first);
        EXPECT_EQ(boxes[i].text, expected[i].second + " could not be opened.");
    }
}

TEST_F(AboutAndUpdateTest, TheAboutBoxFromTheHelpMenu)
{
    QAction* about = Main->findChild<QAction*>("About1");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    QString title, version, product;
    bool shownModal = false, image = false;
    // trigger() returns only once the About box is closed, so its state is read from inside its
    // modal loop and OK is clicked there.
    QTimer::singleShot(0, [&] {
        // True only while About is showing and is the modal widget on top.
        shownModal = About->isVisible() && QApplication::activeModalWidget() == About.data();
        title = About->windowTitle();
        version = About->Version->text();
        product = About->ProductName->text();
        image = !About->ProgramIcon->pixmap().isNull();
        About->OKButton->click();
    });
    about->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(title, "About");
    EXPECT_EQ(version, " Version 6.00  05/22/2025");
    EXPECT_EQ(product, "Tolvex");
    EXPECT_TRUE(image) << "the picture is in the resources";
    // Read after trigger() returns: the OK click accepted the box and hid it.
    EXPECT_EQ(About->result(), QDialog::Accepted);
    EXPECT_FALSE(About->isVisible());
    EXPECT_TRUE(About->Copyright->text().contains("Korsa Electronics"));
    EXPECT_TRUE(About->Comments->text().contains(".example"));
}
