#pragma once
// The system parameters: the software name at the start of the main window's caption,
// the digit count of proposed counterparty codes and the reminder after log-in.
#include "app/settings_window.h"

class QCheckBox;

namespace polan {

class Tfrmsystemset : public SettingsWindow
{
    Q_OBJECT
public:
    explicit Tfrmsystemset(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void wldwid_len_EdtExit();
    void BitBtn1Click();

    QLineEdit *Edtsoftname;
    QLineEdit *wldwid_len_Edt; // takes digits only, typed or pasted
    QCheckBox *Chkhttx_alert;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

} // namespace polan
