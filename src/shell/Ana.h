#pragma once

#include "platform/forms/Form.h"

class QPushButton;

// The main window: the program starts into it. "Bilgi" opens the layout designer, "Çıkış" ends
// the program. It keeps no state of its own and has no closing steps: closing it leaves the
// other windows open.
class Ana : public Forms::Form {
    Q_OBJECT
public:
    explicit Ana(QWidget* parent = nullptr);

    QPushButton* Command1; // "Bilgi"
    QPushButton* Command3; // "Çıkış"

protected:
    void Load() override;

private:
    void Command1_Click();
    void Command3_Click();
};
