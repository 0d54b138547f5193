#pragma once
// The entry dialog of the postcode and area-code lookup: appends a row to, or changes
// the current row of, the list query UniQuery8. Province and city are required and
// their pair must not be stored yet; an addition leaves the dialog open and empty.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace polan {

class Tfrmybqhinfo_add : public ui::Form
{
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    explicit Tfrmybqhinfo_add(Mode mode, QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QLineEdit *ShengEdt;
    QLineEdit *CityEdt;
    QLineEdit *QuhaoEdt;
    QLineEdit *YoubianEdt;
    QPushButton *SaveBtn;
    QPushButton *BitBtn2;

    void SaveBtnClick();
    void refuse(const QString &text, const QString &caption, QLineEdit *box, bool duplicate);

    const Mode m_mode;
};

} // namespace polan
