#pragma once
// The company's legal representative, telephone and address; the company name is
// shown but changed elsewhere.
#include "app/settings_window.h"

#include <QVector>

namespace polan {

class Tfrmgsxx : public SettingsWindow
{
    Q_OBJECT
public:
    explicit Tfrmgsxx(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void SureBtnClick();

    QLineEdit *GsNameEdt; // disabled
    QLineEdit *FrEdt;
    QLineEdit *PhoneEdt;
    QLineEdit *AddressEdt;
    QPushButton *SureBtn;
    QPushButton *CancelBtn;
    struct Box
    {
        QLineEdit *edit;
        QString column;
    };
    QVector<Box> boxes() const;
};

} // namespace polan
