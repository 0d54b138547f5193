#pragma once
// The statistics' criteria dialog: one design whose members differ only in their
// criteria (a table), their catch-all number column, their dates' default start and
// what receives the condition. It fills its drop-downs when shown, looks up typed
// initials on leaving a look-up box, and on "查询(&S)" hands the condition on (which
// reloads the data the dialog serves) and closes.
#include "platform/ui/form.h"
#include "stats/criteria.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace polan::ui {
class DateBox;
}

namespace polan::stats {

// Where a date range starts when the dialog opens; it always ends today.
enum class RangeStart { YearStart, ThirtyDaysBack };

struct CriteriaDialogDesign
{
    QString objectName;
    QString caption;
    QVector<Criterion> criteria; // in the order their pieces are added
    QString catchAllColumn;      // "" when an empty condition is left empty
    RangeStart rangeStart = RangeStart::YearStart;
};

// Runs the search with the condition (without its leading " and "); an error it
// throws keeps the dialog open with the user's criteria.
using ConditionSearch = std::function<void(const QString &condition)>;

// The search of the result windows: DM->UniQuery reloaded with the statement.
ConditionSearch resultSearch(std::function<QStringList(const QString &condition)> statement,
                             const QStringList &moneyUnitColumns = {});

class CriteriaDialog : public ui::Form
{
    Q_OBJECT
public:
    CriteriaDialog(const CriteriaDialogDesign &design, ConditionSearch search, QWidget *parent = nullptr);

    // The condition the criteria make now.
    QString condition() const;

protected:
    void FormShow() override;

private:
    void SearchBtnClick();

    // The widgets of one criterion: a box, or a check box with its two pickers.
    struct Controls
    {
        QWidget *box = nullptr;
        QCheckBox *check = nullptr;
        ui::DateBox *start = nullptr;
        ui::DateBox *end = nullptr;
    };

    QWidget *makeControls(const Criterion &criterion, Controls &controls);
    void fillReferenceLists();
    CriterionValue valueOf(int index) const;

    QRadioButton *Opt1; // 模糊查询
    QRadioButton *Opt2; // 精确查询
    QPushButton *SearchBtn;
    QPushButton *CancelBtn;
    const CriteriaDialogDesign &m_design;
    ConditionSearch m_search;
    QVector<Controls> m_controls; // parallel to the design's criteria
};

} // namespace polan::stats
