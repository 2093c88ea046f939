// The About box: logo, sponsor text, title, program and data versions, the
// licence text, and a button that starts the system information tool.
#pragma once

#include <QDialog>

#include "platform/ModuleState.h"

class RichTextBox;
namespace data {
class DataSource;
}

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Load runs in the constructor: each showing is a new box.
    frmAbout(const platform::ModuleState& state, const RichTextBox& wizardLicense,
             const data::DataSource& dtaMaster, QWidget* parent = nullptr);
};
