#pragma once
// The notice search "查找": one criterion on one column, fuzzy or exact, or a range of
// dates; a search reloads the notice list's query UniQuery8 with the matching notices.
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace polan {
namespace ui {
class DateBox;
}
struct NoticeSearch;

class Tfrmtzsjtx_search : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmtzsjtx_search(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void TiaoJianCmbChange();
    void SearchBtnClick();
    NoticeSearch search() const; // what the controls ask for

    QRadioButton *Opt1; // 模糊查询
    QRadioButton *Opt2; // 精确查询
    QComboBox *TiaoJianCmb;
    QLineEdit *SearchStrEdt;
    QComboBox *Cmbdjlx;
    ui::DateBox *DTP1;
    QLabel *dateTo; // "至"
    ui::DateBox *DTP2;
    QPushButton *SearchBtn;
    QPushButton *CancelBtn;
};

} // namespace polan
