#pragma once
// The postcode and area-code lookup "邮编区号查询": the rows of ybqh in the data
// module's list query UniQuery8, searched by one column, added, changed and deleted
// through the entry dialog. Rows are told apart by their key, never by their names.
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace polan {
namespace ui {
class DataGrid;
}

class Tfrmybqhinfo : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmybqhinfo(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *CmbTiaoJian;
    QLineEdit *TxtSearch;
    QPushButton *SearchBtn;
    ui::DataGrid *DBGrid1; // DM->UniQuery8
    QPushButton *AddBtn;
    QPushButton *EditBtn;
    QPushButton *DeleteBtn;
    QPushButton *ExitBtn;

    void SearchBtnClick();
    void AddBtnClick();
    void EditBtnClick(); // also a double-click anywhere on the grid
    void DeleteBtnClick();

    void fitGrid();
    void showRows(const QString &sql);
};

} // namespace polan
