// Text drawn the short way must be the text the painter lays out, pixel for
// pixel, or not drawn at all.
#include "widgets/PlainGlyphs.h"
#include "widgets/FixedFont.h"
#include "widgets/ProgramStyle.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both images of a case come from here, so they start identical and any difference is from the
// drawing; 220 x 60 holds the largest rectangle, 217 x 55 at the origin.
QImage canvas()
{
    QImage image(220, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

} // namespace

// Every font, flag set, rectangle and text is crossed, 4 x 6 x 3 x 5 = 360 cases; each is either
// drawn by drawPlainText and compared pixel for pixel with QPainter::drawText, or declined.
TEST(PlainGlyphs, DrawsWhatTheLaidOutTextDraws)
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont boldFixed = fixed;
    boldFixed.setPointSize(9);
    boldFixed.setBold(true);
    const QFont fonts[] = {fixed, boldFixed, FixedPitchBoldFont(14), FixedPitchBoldFont(19)};
    // The flags take each horizontal alignment with top, centre and bottom; no text below holds an
    // '&', so TextShowMnemonic must leave the picture as the plain text.
    const int flagsList[] = {
        Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight,
        Qt::AlignHCenter | Qt::AlignVCenter,
        Qt::AlignLeft | Qt::AlignTop,
        Qt::AlignRight | Qt::AlignBottom,
        Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic,
    };
    // Each rectangle lies inside the canvas, at different offsets and widths, so aligned text
    // starts at different positions.
    const QRect rects[] = {QRect(3, 4, 200, 30), QRect(10, 7, 181, 27), QRect(0, 0, 217, 55)};
    // Leading, trailing and repeated spaces, a single glyph and a long readout all have to land
    // where the layout puts them.
    const char* texts[] = {"  +0.4 dB", "PEAK 118.0%", "Ph     0.0 ", "x",
                           "Checksums =  $1A2B   $FFFF"};
    int drawnCount = 0;
    for (const QFont& font : fonts) {
        for (int flags : flagsList) {
            for (const QRect& rect : rects) {
                for (const char* text : texts) {
                    SCOPED_TRACE(testing::Message()
                                 << font.toString().toStdString() << " flags " << flags << " "
                                 << text << " at " << rect.x() << "," << rect.y() << " "
                                 << rect.width() << "x" << rect.height());
                    // The same font and pen go on both canvases, so the drawing routine is the
                    // only thing that differs.
                    QImage laidOut = canvas();
                    QImage shortWay = canvas();
                    {
                        QPainter p(&laidOut);
                        p.setFont(font);
                        p.setPen(Qt::yellow);
                        p.drawText(rect, flags, text);
                    }
                    bool drawn = false;
                    {
                        QPainter p(&shortWay);
                        p.setFont(font);
                        p.setPen(Qt::yellow);
                        // A false return means drawPlainText left the text to the layout.
                        drawn = drawPlainText(&p, rect, flags, text);
                    }
                    if (!drawn) {
                        // Only text the rectangle cuts is left to the layout.
                        const QFontMetricsF metrics(font);
                        // Declining is allowed only when the text is wider or taller than the
                        // rectangle; any other decline fails the case.
                        EXPECT_TRUE(metrics.horizontalAdvance(text) > rect.width() ||
                                    metrics.height() > rect.height());
                        continue;
                    }
                    ++drawnCount;
                    // ASSERT stops at the first mismatch instead of reporting every later case.
                    ASSERT_EQ(shortWay, laidOut);
                }
            }
        }
    }
    // More than 300 of the 360 cases must take the short way, so a routine that declines
    // everything cannot pass.
    EXPECT_GT(drawnCount, 300);
}

// What the short way cannot draw as the layout would, it leaves alone.
TEST(PlainGlyphs, LeavesToTheLayoutWhatNeedsIt)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont proportional("DejaVu Sans");
    proportional.setStyleHint(QFont::SansSerif);
    QFont underlined = fixed;
    underlined.setUnderline(true);
    const QRect rect(0, 0, 220, 60);
    // Each case carries one thing the short way must decline: several lines, a real mnemonic, a
    // non-ASCII character, a tab, wrapping, an overflow, kerning in a proportional face, an
    // underline, or no text.
    const struct
    {
        const char* what;
        QFont font;
        int flags;
        QString text;
    } cases[] = {
        {"two lines", fixed, Qt::AlignLeft, "one\ntwo"},
        {"a mnemonic", fixed, Qt::AlignLeft | Qt::TextShowMnemonic, "&Pause"},
        {"beyond ASCII", fixed, Qt::AlignLeft, QString::fromUtf8("25 \xC2\xB5s")},
        {"a tab", fixed, Qt::AlignLeft, "a\tb"},
        {"wrapping", fixed, Qt::AlignLeft | Qt::TextWordWrap, "a b"},
        {"cut at the edge", fixed, Qt::AlignLeft, QString(200, QLatin1Char('8'))},
        {"a proportional face", proportional, Qt::AlignLeft, "AVAVAV To"},
        {"an underline", underlined, Qt::AlignLeft, "12.5"},
        {"nothing", fixed, Qt::AlignLeft, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // If the font database gives a fixed-pitch face for "DejaVu Sans", the case tests nothing
        // proportional and is skipped.
        if (QString(c.what) == "a proportional face" && QFontInfo(c.font).fixedPitch())
            continue; // no proportional face on this machine
        QImage image = canvas();
        // The copy is taken before painting, so after a decline the image must match it exactly:
        // nothing may be drawn even partly.
        const QImage blank = image;
        QPainter p(&image);
        p.setFont(c.font);
        p.setPen(Qt::white);
        EXPECT_FALSE(drawPlainText(&p, rect, c.flags, c.text));
        // The painter is ended before the comparison so that the image is compared only once
        // painting is finished.
        p.end();
        EXPECT_EQ(image, blank);
    }
}

// A readout's width, measured the short way, is the width the layout gives;
// text that needs the layout is left to it.
TEST(PlainGlyphs, MeasuresWhatTheLayoutMeasures)
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont boldFixed = fixed;
    boldFixed.setPointSize(9);
    boldFixed.setBold(true);
    const QFont fonts[] = {fixed, boldFixed, FixedPitchBoldFont(14), FixedPitchBoldFont(19)};
    const QString texts[] = {"8",
                             "PEAK 101.3%",
                             "Checksums =  $FFFF   $FFFF",
                             "  -120.0 dB ",
                             QString(300, QLatin1Char('8')),
                             " "};
    // Only the device's metrics matter here, not its size.
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            SCOPED_TRACE(qPrintable(font.toString() + " / " + text.left(30)));
            // Text that overflows, such as 300 eights, is still measured the short way and must
            // equal the layout's width on the same device.
            EXPECT_EQ(plainTextAdvance(font, &device, text),
                      QFontMetrics(font, &device).horizontalAdvance(text));
        }
    }
    // Empty text measures 0, while -1 means the text is left to the layout: non-ASCII, a tab or a
    // proportional face.
    EXPECT_EQ(plainTextAdvance(fixed, &device, QString()), 0);
    EXPECT_EQ(plainTextAdvance(fixed, &device, QString::fromUtf8("25 \xC2\xB5s")), -1);
    EXPECT_EQ(plainTextAdvance(fixed, &device, "a\tb"), -1);
    QFont proportional("DejaVu Sans");
    proportional.setStyleHint(QFont::SansSerif);
    if (!QFontInfo(proportional).fixedPitch()) {
        EXPECT_EQ(plainTextAdvance(proportional, &device, "AVAVAV To"), -1);
    }
}

// A readout label of the program looks as the platform's style draws it.
TEST(PlainGlyphs, ALabelOfTheProgramLooksAsThePlatformDrawsIt)
{
    // Both styles are Fusion; the label is grabbed first under the plain one, then under
    // TProgramStyle, and the two images must be equal.
    std::unique_ptr<QStyle> platform(QStyleFactory::create("Fusion"));
    TProgramStyle program(QStyleFactory::create("Fusion"));
    const struct
    {
        QString text;
        Qt::Alignment align;
        bool enabled;
    } labels[] = {
        {" +30.4 dB", Qt::AlignRight | Qt::AlignVCenter, true},
        {"Block Num = 12", Qt::AlignLeft | Qt::AlignVCenter, true},
        {"PEAK 118.0%", Qt::AlignCenter, true},
        {"RMS -120.1dB", Qt::AlignRight | Qt::AlignVCenter, false},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text.toStdString());
        QLabel label(l.text);
        label.setFont(FixedPitchBoldFont(14));
        label.setAlignment(l.align);
        // The disabled label checks that the disabled colours also match.
        label.setEnabled(l.enabled);
        QPalette p = label.palette();
        p.setColor(QPalette::WindowText, Qt::yellow);
        p.setColor(QPalette::Window, Qt::black);
        label.setPalette(p);
        // The black window fill is painted into both grabs, so the background is compared too.
        label.setAutoFillBackground(true);
        // The fixed size gives both grabs the same dimensions, which is needed for the comparison
        // to be meaningful.
        label.resize(160, 25);
        label.setStyle(platform.get());
        const QImage theirs = label.grab().toImage();
        label.setStyle(&program);
        EXPECT_EQ(label.grab().toImage(), theirs);
    }
}
