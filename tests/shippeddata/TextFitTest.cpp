// The shipped texts in the boxes of the running program, at their real sizes,
// in every language the program speaks: the wizard started through Main on the
// shipped database of that language, its pages and page headers, its captions
// and buttons, the About box and the duplicate prompt. Every text must show
// whole, without scrolling, in the fonts the scripts install, and no two
// controls a window shows at once may share an access key. The calendar line
// and the closing report sit inside the page text's frame, a country too wide
// for its list has its name as a tool tip, and every count has its plural forms.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <map>
#include <QFontInfo>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QFile>
#include <QListWidgetItem>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "app/RunReport.h"
#include "app/Translations.h"
#include "app/modMain.h"
#include "tests/shippeddata/ShippedData.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmAbout.h"
#include "ui/frmCalendar.h"
#include "ui/frmDialog.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

namespace {

// Where the box's text ends, in its viewport. The empty paragraph after a
// text's last paragraph mark shows nothing.
int textBottom(const RichTextBox& box)
{
    const QTextDocument& document = *box.document();
    QTextBlock last = document.lastBlock();
    while (last.isValid() && last.text().isEmpty() && last != document.firstBlock())
        last = last.previous();
    return qCeil(document.documentLayout()->blockBoundingRect(last).bottom());
}

// Pixels of text below the visible part of the box; 0 when it shows whole.
int overflow(const RichTextBox& box) { return std::max(0, textBottom(box) - box.viewport()->height()); }

// The languages the program speaks: English and its translations.
std::vector<QString> languages()
{
    std::vector<QString> all{QStringLiteral("en")};
    for (const QString& language : app::translatedLanguages())
        all.push_back(language);
    return all;
}

// How much wider a control's caption is than the room the control gives it.
int captionOverflow(const QWidget& control)
{
    QString caption;
    int room = 0;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        caption = button->text();
        if (qobject_cast<const QRadioButton*>(button)) {
            // What the indicator and its gap leave.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = caption;
            room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
        } else {
            // Within the button's edges.
            room = button->width();
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        caption = label->text();
        // A label may grow to its text, but not past its window's edge.
        room = label->parentWidget()->width() - label->x();
    }
    caption.remove(QLatin1Char('&'));
    return std::max(0, control.fontMetrics().horizontalAdvance(caption) - room);
}

// Where a control's caption shows: a label's text from its left edge, with
// the space a reader needs after it, or a button's whole face.
QRect captionRect(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int width = label->fontMetrics().horizontalAdvance(QString(label->text()).remove(QLatin1Char('&')) +
                                                                 QLatin1Char(' '));
        return QRect(label->pos(), QSize(std::min(width, label->width()), label->height()));
    }
    return control.geometry();
}

// The captioned controls of `window` that show now: each shows its whole
// caption, no caption runs into another control's, and no two share an access key.
void checkCaptions(const QWidget& window, const std::string& where)
{
    std::vector<const QWidget*> shown;
    std::map<QString, QString> keys;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || !(qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control)))
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && label->textFormat() == Qt::RichText)
            continue;
        const QString text = label ? label->text() : qobject_cast<const QAbstractButton*>(control)->text();
        for (const QWidget* other : shown) {
            if (other->parentWidget() == control->parentWidget() && !text.isEmpty() &&
                captionRect(*other).intersects(captionRect(*control))) {
                ADD_FAILURE() << where << ": " << control->objectName().toStdString() << " runs into "
                              << other->objectName().toStdString();
            }
        }
        shown.push_back(control);
        EXPECT_EQ(captionOverflow(*control), 0)
            << where << ": \"" << text.toStdString() << "\" is " << captionOverflow(*control) << " px too wide";
        const QString key = QKeySequence::mnemonic(text).toString().toLower();
        if (key.isEmpty())
            continue;
        const auto [it, added] = keys.emplace(key, text);
        EXPECT_TRUE(added) << where << ": \"" << text.toStdString() << "\" and \"" << it->second.toStdString()
                           << "\" share the access key " << key.toStdString();
    }
}

// The longest report a run that went as expected gives: stopped, with twins
// replaced and kept, some of them part of recurring appointments, into the
// calendar file the program writes when nothing else is set.
QString longestReport()
{
    update::RunSummary stopped;
    stopped.ending = update::RunSummary::Ending::Cancelled;
    stopped.year = 2028;
    stopped.written = 12;
    stopped.replaced = 2;
    stopped.kept = 3;
    stopped.keptRecurring = 1;
    return app::runReport(stopped, frmCalendar::label(QString(), calendar::DesktopCalendarChoice()));
}

// The language of the texts and of the database: English (dates.hdx), or
// dates.<language>.hdx.
class ShippedTexts : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        app::useLanguage(GetParam());
        fixture::writeConfiguration(GetParam() == QLatin1String("en") ? shipped::databasePath()
                                                                      : shipped::databasePath(GetParam()),
                                    shipped::password());
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
    }
    void TearDown() override
    {
        modMain::reset();
        app::useLanguage(QStringLiteral("en"));
    }

    frmWizard& wizard() { return modMain::wizard(); }
    void showStep(int step)
    {
        modMain::state().CurrentStep = qint16(step);
        modMain::ShowStep();
        QApplication::processEvents();
    }
};

// The pages ask for Arial; fontconfig must give the metric-compatible free font
// (fonts-liberation2), or the texts are laid out wider than they were written for.
TEST(ShippedFonts, ArialIsTheMetricCompatibleLiberationSans)
{
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

TEST_P(ShippedTexts, EveryPageAndBothPageHeadersShowWhole)
{
    struct Box {
        int step;
        RichTextBox* box;
    };
    const Box boxes[] = {
        {1, wizard().rtbPage},      {2, wizard().rtbPage},      {3, wizard().rtbPage},
        {4, wizard().rtbPage},      {6, wizard().rtbHeader[1]}, {7, wizard().rtbHeader[2]},
        {8, wizard().rtbPage},      {9, wizard().rtbPage},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(testing::Message() << "step " << b.step << ", " << b.box->objectName().toStdString());
        showStep(b.step);
        ASSERT_TRUE(b.box->isVisible());
        EXPECT_EQ(overflow(*b.box), 0) << "the last " << overflow(*b.box) << " px are cut off";
    }
}

// Under the page text of steps 8 and 9 lie the line naming the calendar, its
// buttons and what the run did: the text must end above the first of them.
TEST_P(ShippedTexts, ThePageTextsOfSteps8And9EndAboveTheControlsUnderThem)
{
    // The longest report a run that went as expected gives: stopped, with
    // twins kept that belong to recurring appointments.
    wizard().setRunReport(longestReport());
    EXPECT_LE(wizard().lblRunReport->heightForWidth(wizard().lblRunReport->width()), wizard().lblRunReport->height())
        << "a line of the report is cut off";
    for (int step : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        showStep(step);
        RichTextBox& page = *wizard().rtbPage;
        int firstControl = page.height();
        int shown = 0;
        for (QWidget* control : std::initializer_list<QWidget*>{wizard().lblCalendar, wizard().cmdCalendar,
                                                                wizard().cmdTakeOut, wizard().lblRunReport}) {
            if (control->isVisible()) {
                ++shown;
                firstControl = std::min(firstControl, control->y());
            }
        }
        EXPECT_GT(shown, 0);
        const int textEnd = page.viewport()->mapTo(page.parentWidget(), QPoint(0, textBottom(page))).y();
        EXPECT_LE(textEnd, firstControl) << "the controls cover the last " << textEnd - firstControl << " px";
    }
}

TEST_P(ShippedTexts, TheSponsorTextAndTheDuplicateNoticeShowWhole)
{
    frmAbout about(modMain::state().SponsorText, *wizard().rtbLicense, *wizard().dtaMaster);
    about.show();
    frmDialog prompt(modMain::state().DuplicateNotice, &wizard());
    prompt.show();
    QApplication::processEvents();
    for (const RichTextBox* box : {about.rtbSponsor, prompt.rtbDuplicate}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->document()->isEmpty());
        EXPECT_EQ(overflow(*box), 0) << "the last " << overflow(*box) << " px are cut off";
    }
}

TEST_P(ShippedTexts, EveryCaptionShowsWholeAndAccessKeysAreUniquePerWindow)
{
    for (int step = 1; step <= 9; ++step) {
        showStep(step);
        checkCaptions(wizard(), "step " + std::to_string(step));
    }
    frmAbout about(modMain::state().SponsorText, *wizard().rtbLicense, *wizard().dtaMaster);
    about.show();
    frmDialog prompt(modMain::state().DuplicateNotice, &wizard());
    prompt.show();
    QApplication::processEvents();
    checkCaptions(about, "About box");
    checkCaptions(prompt, "duplicate prompt");
}

// The year choice of each country page shows its longest year whole, after
// its caption and above the caption of the country list under it.
TEST_P(ShippedTexts, TheYearChoiceShowsItsYearsWholeBetweenTheCaptions)
{
    struct Page {
        int step;
        QComboBox* choice;
        QLabel* caption;
        QLabel* below;
    };
    const Page pages[] = {
        {6, wizard().cboYear[1], wizard().lblCaption[4], wizard().lblCaption[5]},
        {7, wizard().cboYear[0], wizard().lblCaption[1], wizard().lblCaption[2]},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(testing::Message() << "step " << p.step);
        showStep(p.step);
        ASSERT_TRUE(p.choice->isVisible());
        EXPECT_GE(p.choice->count(), 1);
        EXPECT_GE(p.choice->width(), p.choice->sizeHint().width()) << "a year is cut off";
        EXPECT_GE(p.choice->x(), p.caption->x() + p.caption->fontMetrics().horizontalAdvance(
                                                      QString(p.caption->text()).remove(QLatin1Char('&'))));
        EXPECT_LE(p.choice->geometry().bottom(), p.below->y()) << "it covers the caption under it";
        EXPECT_LE(p.choice->geometry().right(), p.choice->parentWidget()->width());
        // Centred on its caption's line.
        EXPECT_LE(std::abs(p.choice->geometry().center().y() - p.caption->geometry().center().y()), 1);
    }
}

// The calendar line and the report lie over the page's text box: their text
// starts where the page's own does, inside its frame, and each line of the
// report shows whole on a line of its own.
TEST_P(ShippedTexts, TheCalendarLineAndTheReportSitInsideThePageTextsFrame)
{
    wizard().setRunReport(longestReport());
    showStep(8);
    RichTextBox& page = *wizard().rtbPage;
    const int textStart =
        page.viewport()->mapTo(page.parentWidget(), QPoint(int(page.document()->documentMargin()), 0)).x();
    const int textEnd = page.viewport()->mapTo(page.parentWidget(), QPoint(page.viewport()->width(), 0)).x() -
                        int(page.document()->documentMargin());
    for (QLabel* line : {wizard().lblCalendar, wizard().lblRunReport}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_EQ(line->x() + line->contentsRect().left(), textStart);
        EXPECT_LE(line->x() + line->contentsRect().right(), textEnd);
    }
    EXPECT_FALSE(wizard().lblCalendar->text().isEmpty());
    const QStringList lines = wizard().lblRunReport->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 5);
    for (const QString& line : lines) {
        EXPECT_LE(wizard().lblRunReport->fontMetrics().horizontalAdvance(line),
                  wizard().lblRunReport->contentsRect().width())
            << "\"" << line.toStdString() << "\" needs a second line";
    }
}

// A country's name wider than its list shows whole in its tool tip.
TEST_P(ShippedTexts, EveryCountryTooWideForItsListShowsWholeInItsToolTip)
{
    showStep(6);
    SortedListBox& list = *wizard().lstDates[1];
    ASSERT_TRUE(list.isVisible());
    ASSERT_GT(list.count(), 100);
    // The room an entry's text has: the list's inside (its rows are as wide as
    // the widest entry, cut off there) less the style's margins either side.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.viewport()->width() - 2 * margin;
    int tooWide = 0;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& entry = *list.item(row);
        if (list.fontMetrics().horizontalAdvance(entry.text()) <= room)
            continue;
        ++tooWide;
        EXPECT_EQ(entry.toolTip(), entry.text()) << "\"" << entry.text().toStdString() << "\" has no tool tip";
    }
    RecordProperty("countries too wide for the list", tooWide);
    EXPECT_GT(tooWide, 0) << "no entry is too wide: the measure above is wrong";
}

// Every message with a count has its plural forms in every language, English
// too: for 1 and for 2 a text of its own, with the number and without "(s)".
TEST_P(ShippedTexts, EveryCountHasItsPluralForms)
{
    QFile english(testsupport::sourceDir() + QStringLiteral("/translations/tavelor_en.ts"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QXmlStreamReader ts(&english);
    QString context;
    int counted = 0;
    bool numerus = false;
    while (!ts.atEnd()) {
        ts.readNext();
        if (!ts.isStartElement())
            continue;
        if (ts.name() == QLatin1String("message"))
            numerus = ts.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        else if (ts.name() == QLatin1String("name"))
            context = ts.readElementText();
        if (ts.name() != QLatin1String("source") || !numerus)
            continue;
        const QByteArray source = ts.readElementText().toUtf8();
        ++counted;
        const QByteArray contextName = context.toUtf8();
        const QString one = QCoreApplication::translate(contextName.constData(), source.constData(), nullptr, 1);
        const QString two = QCoreApplication::translate(contextName.constData(), source.constData(), nullptr, 2);
        SCOPED_TRACE(source.toStdString());
        EXPECT_NE(one, two);
        EXPECT_TRUE(one.contains(QLatin1Char('1')) && !one.contains(QLatin1Char('2'))) << one.toStdString();
        EXPECT_TRUE(two.contains(QLatin1Char('2'))) << two.toStdString();
        for (const QString& text : {one, two}) {
            EXPECT_FALSE(text.contains(QLatin1String("(s)")) || text.contains(QLatin1String("%n"))) << text.toStdString();
            if (GetParam() != QLatin1String("en")) {
                EXPECT_NE(text, QString::fromUtf8(source).replace(QLatin1String("%n"), QLatin1String("1")));
            }
        }
    }
    EXPECT_GE(counted, 8);
}

// The report's counts read as a careful speaker of each language writes them,
// for one appointment and for two.
TEST_P(ShippedTexts, TheReportCountsOneAndTwoAppointmentsInTheLanguage)
{
    struct Forms {
        const char* language;
        const char* written[2];
        const char* removed[2];
    };
    const Forms table[] = {
        {"en",
         {"1 appointment written, 1 replaced, 1 kept as it was.",
          "2 appointments written, 2 replaced, 2 kept as they were."},
         {"1 appointment was removed.", "2 appointments were removed."}},
        {"de",
         {"1 Termin eingetragen, 1 ersetzt, 1 unverändert behalten.",
          "2 Termine eingetragen, 2 ersetzt, 2 unverändert behalten."},
         {"1 Termin wurde entfernt.", "2 Termine wurden entfernt."}},
        {"fr",
         {"1 rendez-vous inscrit, 1 remplacé, 1 conservé tel quel.",
          "2 rendez-vous inscrits, 2 remplacés, 2 conservés tels quels."},
         {"1 rendez-vous a été retiré.", "2 rendez-vous ont été retirés."}},
        {"es",
         {"1 cita añadida, 1 reemplazada, 1 conservada tal como estaba.",
          "2 citas añadidas, 2 reemplazadas, 2 conservadas tal como estaban."},
         {"Se quitó 1 cita.", "Se quitaron 2 citas."}},
    };
    const Forms* forms = nullptr;
    for (const Forms& f : table) {
        if (GetParam() == QLatin1String(f.language))
            forms = &f;
    }
    ASSERT_NE(forms, nullptr) << "no forms for " << GetParam().toStdString();
    for (int count : {1, 2}) {
        update::RunSummary summary;
        summary.year = 2028;
        summary.written = count;
        summary.replaced = count;
        summary.kept = count;
        EXPECT_EQ(app::runReport(summary, QString()).section(QLatin1Char('\n'), 2).toStdString(),
                  forms->written[count - 1]);
        summary.kind = update::RunKind::Remove;
        summary.removed = count;
        EXPECT_EQ(app::runReport(summary, QString()).section(QLatin1Char('\n'), 2).toStdString(),
                  forms->removed[count - 1]);
    }
}

// The logo's tagline is text: the wizard shows the logo drawn for its language,
// and the English one in English.
TEST_P(ShippedTexts, TheLogoSpeaksTheLanguage)
{
    const QString english = QStringLiteral(":/pictures/logo.png");
    const QString expected = GetParam() == QLatin1String("en")
                                 ? english
                                 : QStringLiteral(":/pictures/%1/logo.png").arg(GetParam());
    EXPECT_EQ(ui::logoPicture(), expected);
    EXPECT_TRUE(QFile::exists(QString(expected).replace(QLatin1String(".png"), QLatin1String("@2x.png"))));
    const QImage shown = wizard().imgLogo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, QImage(expected).convertToFormat(QImage::Format_ARGB32));
    if (GetParam() != QLatin1String("en")) {
        EXPECT_NE(shown, QImage(english).convertToFormat(QImage::Format_ARGB32)) << "the English tagline";
    }
}

// The captions of every control and the title of each window, by object name.
std::map<QString, QString> captionsOf(const QWidget& window)
{
    std::map<QString, QString> captions{{window.objectName(), window.windowTitle()}};
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            captions[control->objectName()] = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->textFormat() != Qt::RichText)
            captions[control->objectName()] = label->text();
    }
    return captions;
}

std::map<QString, QString> captionsOfEveryWindow()
{
    std::map<QString, QString> all = captionsOf(modMain::wizard());
    frmAbout about(modMain::state().SponsorText, *modMain::wizard().rtbLicense, *modMain::wizard().dtaMaster);
    frmDialog prompt(modMain::state().DuplicateNotice, &modMain::wizard());
    frmUpdate progress(modMain::state().CancelRequested, &modMain::wizard());
    for (const QWidget* window : std::initializer_list<const QWidget*>{&about, &prompt, &progress})
        all.merge(captionsOf(*window));
    return all;
}

// Every caption the program writes is translated: none is left as its English
// text, but for the few that read the same in the language.
TEST_P(ShippedTexts, EveryWindowSpeaksTheLanguage)
{
    if (GetParam() == QLatin1String("en"))
        return;
    const std::map<QString, QString> translated = captionsOfEveryWindow();
    modMain::reset();
    app::useLanguage(QStringLiteral("en"));
    fixture::writeConfiguration(shipped::databasePath(), shipped::password());
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    const std::map<QString, QString> english = captionsOfEveryWindow();
    const QStringList sameInTranslation{QStringLiteral("OK"), QStringLiteral("&No"), QStringLiteral("..."),
                                        QStringLiteral("Tavelor")};
    int compared = 0;
    for (const auto& [name, text] : english) {
        if (text.isEmpty() || sameInTranslation.contains(text) || text.startsWith(QLatin1String("Version ")) ||
            name == QLatin1String("lblHome") ||
            name == QLatin1String("frmWizard"))  // the database's caption, the same in every language
            continue;
        ++compared;
        EXPECT_TRUE(translated.at(name) != text) << name.toStdString() << " is not translated: " << text.toStdString();
    }
    EXPECT_GT(compared, 25);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTexts, ::testing::ValuesIn(languages()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
