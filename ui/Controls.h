// The controls every window of the program builds the same way: buttons that
// Enter presses while they have the focus, framed pictures, and labels that
// show their text as it stands.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// A button at `place`. Enter presses it while it has the focus, as Space does;
// in a dialog it is the default button for that time.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

// Where the caption of `button` is wider than the room inside its bevel (a
// font wider than the window was made for), the button grows to the left by
// what is missing; otherwise it keeps its size.
void growToShowCaption(QPushButton& button);

// A picture with a single border, scaled to `place`; a picture that cannot be
// loaded leaves the box empty.
QLabel* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& place);

// A label that shows its text character for character: a country or holiday
// named "<b>x</b>" shows those eight characters.
QLabel* plainLabel(QWidget* parent, const QString& name, const QRect& place);

// The pictures of the program's icon among the resources, one for each size
// the window manager and the About box ask for. Menus and launchers take the
// larger sizes from the installed icon theme.
inline const QStringList ProgramIconPictures = {
    QStringLiteral(":/pictures/icon-16.png"), QStringLiteral(":/pictures/icon-24.png"),
    QStringLiteral(":/pictures/icon-32.png"), QStringLiteral(":/pictures/icon-48.png"),
    QStringLiteral(":/pictures/icon-64.png")};

// The wizard's side picture.
inline const QString SideBarPicture = QStringLiteral(":/pictures/sidebar.png");

// The logo of the wizard and the About box. Its tagline is text, so each
// language the program speaks has its own picture (resources/render-pictures.sh),
// named by that language's translation; the English one stands in for a
// language without its own, and before the language is chosen.
QString logoPicture();

// The program's icon. Once the application has it, every window shares that
// icon, so its pictures are decoded only once.
QIcon programIcon();

// A picture among the program's resources, all of them PNG files; null when
// it cannot be read. Told the format, Qt reads it at once; left to find it,
// Qt would first load every image plugin it has (SVG, JPEG, GIF, ICO) to ask
// each whether it reads PNG. On a screen scaled by more than 1 it is the
// picture's twice-as-large variant (name@2x.png) where there is one, with a
// device pixel ratio of 2, so that it stays sharp.
QPixmap resourcePicture(const QString& resource);

// Starts decoding `resources`, in their order, on a thread of their own, so
// that they are ready when a window is built; resourcePicture takes each once.
// Needs the application object, which decides on the variant.
void startDecodingPictures(const QStringList& resources);

}  // namespace ui
