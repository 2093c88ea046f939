#include "ui/frmAbout.h"

// Placeholder until the About box is built.
frmAbout::frmAbout(const platform::ModuleState&, const RichTextBox&, const data::DataSource&, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tavelor"));
}
