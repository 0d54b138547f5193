#pragma once
// The custom field names window: lists the six custom contract fields with their
// default and current captions; renames one or restores all defaults.
#include "platform/ui/form.h"

class QToolButton;

namespace polan {
namespace ui {
class DataGrid;
}

class Tfrmzdsz : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmzdsz(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ModifyBtnClick();
    void MorenBtnClick();

    QToolButton *ModifyBtn;
    QToolButton *MorenBtn;
    QToolButton *CancelBtn;
    ui::DataGrid *DBGrid1; // DM->UniQuery8 on zdsz
};

} // namespace polan
