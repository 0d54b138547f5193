#pragma once
// The strip above the contract grid: a field, one of four criterion panels in the
// same place, and the search, combined search, show-all and import buttons. A search
// reloads the main contract query with the contracts that match.
#include "register/store/search_bar_query.h"

#include <QFrame>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace polan {
namespace ui {
class DateBox;
}

class SearchBar : public QFrame
{
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);

    // Back to the keyword panel with an empty keyword and no field chosen.
    void reset();

    // What the bar holds, as a search takes it.
    SearchCriteria currentCriteria() const;

signals:
    // The buttons whose work belongs to the window: show all contracts, import.
    void showAllClicked();
    void importClicked();

private:
    void refuse(SearchRefusal refusal);
    void connectHandlers();

    // The bar's handlers.
    void CmbfieldChange();
    void EdtsearchExit();
    void Edttj_valueExit();
    void BtnSearchClick();
    void Btnzuhe_searchClick();

    QComboBox *Cmbfield;
    QStackedWidget *criteria;
    QWidget *Pel_Edt;
    QLineEdit *Edtsearch;
    QWidget *Pel_Number;
    QComboBox *Cmbtj;
    QLineEdit *Edttj_value;
    QWidget *Pel_Date;
    ui::DateBox *DT_Date1;
    ui::DateBox *DT_Date2;
    QWidget *Pel_sfgd;
    QComboBox *Cmbsfgd;
    QPushButton *BtnSearch;
    QPushButton *Btnzuhe_search;
    QPushButton *BtnAll;
    QPushButton *BtnHt_In_Excel;
};

} // namespace polan
