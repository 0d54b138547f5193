/*
 * Shows one check box per clearable kind of data, with a from/to date pair for the dated kinds,
 * and on confirmation clears the ticked kinds in one run under a progress window. ClearKinds fixes
 * both the on-screen order and the clearing order. The constructor fills m_kinds in that same
 * order, so BitBtn1Click can look up ClearKinds by the position in m_kinds. FormShow resets the
 * ticks and dates each time the window shows, and BitBtn3 inverts the ticks. A committed clearing
 * emits dataCleared and closes the window; 取消 leaves it open.
 */
#include "app/dataclearall.h"

#include "app/store/data_clearing.h"
#include "app/vmdata.h"
#include "platform/db/progress_watch.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/date_box.h"
#include "platform/ui/progress_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {
namespace {
// One row of the clearing table: the check box's object name, its caption, the kind passed to
// clearData, and, for dated kinds only, the object-name prefix of the two date pickers.
struct ClearKind
{
    const char *box;
    const char *caption;
    ClearableData data;
    const char *datePickers; // the date pickers' prefix for the dated kinds
};

// The order of clearing.
const ClearKind ClearKinds[] = {
    {"Chkhtsfk", "清除合同收付款数据", ClearableData::Payments, "Chksfk"},
    {"Chkhtzx", "清除合同执行数据", ClearableData::Executions, "Chkhtzx"},
    {"Chkhtbg", "清除合同变更数据", ClearableData::Changes, "Chkhtbg"},
    {"Chkhtwy", "清除合同违约数据     ", ClearableData::Breaches, "Chkhtwy"},
    {"Chkhtsp", "清除合同索赔数据", ClearableData::Claims, "Chkhtsp"},
    {"Chktongzhi", "清除通知数据 ", ClearableData::Notices, "Chktongzhi"},
    {"Chkhtinfo", "清除合同数据", ClearableData::Contracts, "Chkhtinfo"},
    {"Chkwldwzl", "清除往来单位数据", ClearableData::Counterparties, nullptr},
    {"Chkwldwfl", "清除往来单位分类", ClearableData::CounterpartyCategories, nullptr},
    {"Chkhtfl", "清除合同分类", ClearableData::ContractCategories, nullptr},
    {"Chkssxm", "清除所属项目数据", ClearableData::Projects, nullptr},
    {"Chkzrbm", "清除责任部门数据", ClearableData::Departments, nullptr},
    {"Chkzrr", "清除责任人数据", ClearableData::ResponsiblePersons, nullptr},
    {"Chkywy", "清除业务员数据", ClearableData::Salespeople, nullptr},
};
// Undated boxes fill a grid two to a row, so the k-th goes to row k / 2, column k % 2. For
// example, the third undated kind (k = 2) lands at row 1, column 0.
constexpr int UndatedColumns = 2;
// Every picker gets the same minimum width of 120, so the from and to columns line up across rows.
ui::DateBox *datePicker(const QString &name, const QString &field)
{
    ui::DateBox *picker = ui::datePicker(name, field);
    picker->setMinimumWidth(120);
    return picker;
}
} // namespace

Tfrmdataclearall::Tfrmdataclearall(QWidget *parent)
    : MaintenanceWindow(QStringLiteral("数据初始化"), "frmdataclearall", parent),
      BitBtn1(namedButton(QStringLiteral("数据清除(&C)"), "BitBtn1")),
      BitBtn3(namedButton(QStringLiteral("反选(&S)"), "BitBtn3")),
      BitBtn2(namedButton(QStringLiteral("取消退出(&X)"), "BitBtn2"))
{
    auto *dated = new QGridLayout;
    auto *undated = new QGridLayout;
    int undatedCount = 0;
    for (const ClearKind &kind : ClearKinds) {
        const QString caption = QString::fromUtf8(kind.caption);
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(kind.box));
        // isDated picks the grid. Undated kinds store null pickers, which FormShow and
        // BitBtn1Click test before touching any date.
        if (!isDated(kind.data)) {
            undated->addWidget(box, undatedCount / UndatedColumns, undatedCount % UndatedColumns);
            ++undatedCount;
            // Every kind must be appended, in table order, dated or not. BitBtn1Click reads
            // ClearKinds[i] at the same index, so a skipped append would shift every later kind
            // onto the wrong data.
            m_kinds.append({box, nullptr, nullptr});
            continue;
        }
        const QString prefix = QLatin1String(kind.datePickers);
        // trimmed drops the caption's trailing spaces before it names the picker's field, so the
        // field name is the caption followed directly by （从） or （到）.
        auto *from = datePicker(prefix + QStringLiteral("_DT1"), caption.trimmed() + QStringLiteral("（从）"));
        auto *to = datePicker(prefix + QStringLiteral("_DT2"), caption.trimmed() + QStringLiteral("（到）"));
        // Each dated kind takes the next free row: the box, the two labels and the two pickers sit
        // in columns 0 to 4.
        const int row = dated->rowCount();
        dated->addWidget(box, row, 0);
        dated->addWidget(new QLabel(QStringLiteral("从："), this), row, 1);
        dated->addWidget(from, row, 2);
        dated->addWidget(new QLabel(QStringLiteral("到"), this), row, 3);
        dated->addWidget(to, row, 4);
        m_kinds.append({box, from, to});
    }

    auto *tip = new QLabel(QStringLiteral("提示：数据清除前，最好先备份一下数据，以免误删数据！"), this);
    tip->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dated);
    layout->addSpacing(6);
    layout->addLayout(undated);
    layout->addSpacing(6);
    layout->addWidget(tip);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    // The window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onClick(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmdataclearall::BitBtn3Click);
    // Closing through reject clears nothing and emits no dataCleared.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Every showing starts with nothing ticked and each date range running from 30 days before today
// up to today.
void Tfrmdataclearall::FormShow()
{
    const QDate today = QDate::currentDate();
    for (const KindControls &kind : std::as_const(m_kinds)) {
        kind.box->setChecked(false);
        // from and to are always set together, so testing from covers both.
        if (kind.from) {
            kind.from->setDate(today.addDays(-30));
            kind.to->setDate(today);
        }
    }
}

void Tfrmdataclearall::BitBtn3Click()
{
    // Each box is inverted on its own, so with two of the fourteen ticked, the other twelve end up
    // ticked.
    for (const KindControls &kind : std::as_const(m_kinds))
        kind.box->setChecked(!kind.box->isChecked());
}

bool Tfrmdataclearall::clearWithProgress(const QVector<ClearRequest> &requests)
{
    ui::BusyCursor busy;
    ui::ProgressWindow progress(QStringLiteral("正在清除数据……"), this);
    // These two values are shared by both callbacks. clearData's callback stores the latest
    // counts, and the watch repaints the window with them while a single long statement runs.
    qint64 done = 0, total = 0;
    // Within a long statement (counting the rows, a large piece) the window paints; 取消
    // takes effect between the pieces, since a piece stopped midway is rolled back at
    // once by the engine, without letting the window paint.
    const db::ProgressWatch watch(DM->UniCon1, [&] {
        progress.step(done, total);
        return true;
    });
    return clearData(DM->UniCon1, requests, [&](qint64 rowsDone, qint64 rows) {
        done = rowsDone;
        total = rows;
        // lockCancel is called before the last step reports, so once every row is done, 取消 can no
        // longer stop the commit.
        if (done == total)
            progress.lockCancel(); // what follows is the commit
        return progress.step(done, total);
    });
}

void Tfrmdataclearall::BitBtn1Click()
{
    for (const KindControls &kind : std::as_const(m_kinds)) {
        // Only ticked dated kinds have their ranges checked. The first invalid range stops
        // everything before the confirmation question is asked.
        if (kind.from && kind.box->isChecked() && !ui::checkDates({kind.from, kind.to}))
            return;
    }
    if (!confirmed(QStringLiteral("确实要将上述选定的数据清除吗？")))
        return;
    QVector<ClearRequest> requests;
    for (int i = 0; i < m_kinds.size(); ++i) {
        const KindControls &kind = m_kinds[i];
        // Requests follow m_kinds order, which is the ClearKinds order. Undated kinds send two
        // null QDates.
        if (kind.box->isChecked())
            requests.append(
                {ClearKinds[i].data, kind.from ? kind.from->date() : QDate(), kind.to ? kind.to->date() : QDate()});
    }
    if (!clearWithProgress(requests))
        return; // 取消: nothing was deleted, and the window stays for another choice
    ui::messageBox(QStringLiteral("数据清除成功！"), QStringLiteral("提示"), ui::Icon::Information);
    // dataCleared is emitted only after a committed clearing, so the opener refreshes only when
    // data really changed.
    emit dataCleared();
    accept();
}

} // namespace polan
