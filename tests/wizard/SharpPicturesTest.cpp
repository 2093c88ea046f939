// The pictures stay sharp on a screen scaled by 2 (this test runs with
// QT_SCALE_FACTOR=2): every picture the windows show has twice the pixels of
// its place, at a device pixel ratio of 2.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

#include "app/modMain.h"
#include "tests/support/HolidayDatabase.h"
#include "ui/frmAbout.h"
#include "ui/frmDialog.h"
#include "ui/frmWizard.h"

namespace {

TEST(SharpPictures, EveryPictureHasTwiceThePixelsOnAScreenScaledBy2)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    fixture::StandardDatabase database;
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    const auto about = std::make_unique<frmAbout>(modMain::state().SponsorText, *wizard.rtbLicense, *wizard.dtaMaster);
    auto* prompt = new frmDialog(modMain::state().DuplicateNotice, &wizard);  // the wizard's, which deletes it
    const struct {
        const QWidget* window;
        const char* name;
        QSize size;  // in the window's own units
    } pictures[] = {
        {&wizard, "imgSideBar", {123, 315}},
        {&wizard, "imgLogo", {294, 65}},
        {about.get(), "imgLogo", {294, 65}},
        {about.get(), "picIcon", {32, 32}},
        {prompt, "Image1", {32, 32}},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.window->objectName().toStdString() + "." + p.name);
        const auto* label = p.window->findChild<QLabel*>(QLatin1String(p.name));
        ASSERT_NE(label, nullptr);
        const QPixmap picture = label->pixmap();
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.size(), p.size * 2);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), p.size);
    }
    modMain::reset();
}

}  // namespace
