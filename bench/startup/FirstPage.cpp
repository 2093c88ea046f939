// A floor of the start-up benchmark: the wizard's first step as the user first
// sees it, drawn the way the program draws it (the icon, the two pictures, the
// welcome text in a rich-text box, the button bar) and nothing else: no
// settings, database, translations, single-instance check or other pages.
// What the program takes beyond this window is what it does besides drawing
// its first page.
//
//   first_page WIDTH HEIGHT
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QPushButton>

#include "data/jet/CsvReader.h"
#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"

namespace {

// The welcome text: record 1 of the Marketing table's source.
QString welcomeText()
{
    QFile file(QStringLiteral(MARKETING_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("first_page: cannot read %s", MARKETING_SOURCE);
    jet::detail::CsvReader reader(QString::fromUtf8(file.readAll()));
    jet::detail::CsvRecord record;
    while (reader.next(record)) {
        if (record.fields.value(0) == QLatin1String("1"))
            return record.fields.value(1);
    }
    qFatal("first_page: %s has no record 1", MARKETING_SOURCE);
}

}  // namespace

int main(int argc, char** argv)
{
    using ui::twipsRect;
    QApplication application(argc, argv);
    ui::startDecodingPictures(ui::ProgramIconPictures + QStringList{ui::SideBarPicture, ui::logoPicture()});
    QApplication::setWindowIcon(ui::programIcon());

    // Laid out as the wizard's first step.
    QWidget window;
    window.setFont(ui::programFont(false));
    const QStringList arguments = QApplication::arguments().mid(1);
    window.resize(arguments.value(0).toInt(), arguments.value(1).toInt());
    ui::picture(&window, QStringLiteral("imgSideBar"), ui::SideBarPicture, twipsRect(0, 1200, 1845, 4725));
    ui::picture(&window, QStringLiteral("imgLogo"), ui::logoPicture(), twipsRect(1920, 120, 4410, 975));
    auto* page = new QFrame(&window);
    page->setGeometry(twipsRect(1920, 1200, 6615, 4200));
    auto* text = new RichTextBox(page);
    text->setGeometry(twipsRect(0, 0, 6495, 4200));
    text->setTextRTF(welcomeText());
    auto* buttons = new QFrame(&window);
    buttons->setGeometry(twipsRect(1920, 5520, 6615, 375));
    const char* captions[] = {"Cancel", "<< &Back", "&Next >>", "&Update", "About"};
    for (int index = 0; index < 5; ++index) {
        QPushButton* button = ui::button(buttons, QString(), QString::fromLatin1(captions[index]),
                                         twipsRect(1350 * index, 0, 1155, 350));
        button->setEnabled(index == 2 || index == 4);  // at the start only Next and About can be pressed
    }
    window.show();
    return QApplication::exec();
}
