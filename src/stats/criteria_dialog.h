#pragma once
// The statistics' criteria dialog: one design whose members differ only in their
// criteria (a table), their catch-all number column and the statement that receives
// the condition. It fills its drop-downs when shown, looks up typed initials on
// leaving a look-up box, and on "查询(&S)" reloads DM->UniQuery and closes.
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

struct CriteriaDialogDesign
{
    QString objectName;
    QString caption;
    QVector<Criterion> criteria; // in the order their pieces are added
    QString catchAllColumn;      // "" when an empty condition is left empty
};

// The statement lines that take the condition (without its leading " and ").
using ConditionStatement = std::function<QStringList(const QString &condition)>;

class CriteriaDialog : public ui::Form
{
    Q_OBJECT
public:
    CriteriaDialog(const CriteriaDialogDesign &design, ConditionStatement statement, QWidget *parent = nullptr);

    QRadioButton *Opt1; // 模糊查询
    QRadioButton *Opt2; // 精确查询
    QPushButton *SearchBtn;
    QPushButton *CancelBtn;

    // The condition the criteria make now.
    QString condition() const;
    void SearchBtnClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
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

    const CriteriaDialogDesign &m_design;
    ConditionStatement m_statement;
    QVector<Controls> m_controls; // parallel to the design's criteria
};

} // namespace polan::stats
