// The change editor's picker buttons: the change item decides which reference window
// opens; each checks its own right and refuses in its own words.
#include "app/helpers.h"
#include "app/share.h"
#include "followup/htbg_add.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/form.h"
#include "refdata/htfl.h"
#include "refdata/pick.h"
#include "refdata/wldwzl.h"
#include "refdata/xmgl.h"

#include <QComboBox>
#include <QLabel>

namespace polan {
namespace {

// One row per picker kind: the right checked, the refusal for a user without it, and the function
// that opens its reference window.
struct Picker
{
    ChangePicker kind;
    const char *right;
    QString refusal;
    void (*open)(Pick pick, QWidget *parent);
};

// The window is a local object, destroyed when openModal returns.
template <typename Window> void openModal(Pick pick, QWidget *parent)
{
    Window window(std::move(pick), parent);
    ui::showModal(&window);
}

// Only these three kinds open a window; for an item with any other picker, pickInto does nothing.
const Picker Pickers[] = {
    {ChangePicker::Category, "base_htfl", QStringLiteral("对不起，您没有选择合同分类这个权限！"), openModal<Tfrmhtfl>},
    {ChangePicker::Project, "base_xmgl", QStringLiteral("对不起，您没有选择所属项目的这个权限！"), openModal<Tfrmxmgl>},
    {ChangePicker::Counterparty, "base_wldwzl", QStringLiteral("对不起，您没有选择合同往来单位的这个权限！"),
     openModal<Tfrmwldwzl>},
};

} // namespace

void Tfrmhtbg_add::Pel_BtnEdit_bgqButtonClick() { pickInto(Pel_BtnEdit_bgq); }

void Tfrmhtbg_add::Pel_BtnEdit_bghButtonClick() { pickInto(Pel_BtnEdit_bgh); }

void Tfrmhtbg_add::pickInto(QLineEdit *box)
{
    // An item text that names no item makes the click do nothing.
    const ChangeItem *item = findChangeItem(Cmbbgxm->currentText());
    if (!item)
        return;
    for (const Picker &picker : Pickers) {
        if (picker.kind != item->picker)
            continue;
        if (!HasRight(QLatin1String(picker.right), picker.refusal))
            return;
        // A counterparty picked as the new party brings its contact person along.
        const bool newParty = picker.kind == ChangePicker::Counterparty && box == Pel_BtnEdit_bgh;
        // The callback writes the chosen value into the clicked box; for the new party it also
        // keeps the trimmed name and its contact, which partyContact uses only while the after box
        // still shows that name.
        picker.open(Pick{[this, box, newParty](const PickResult &chosen) {
                        box->setText(chosen.value);
                        if (newParty) {
                            m_pickedParty = trimmedEntry(chosen.value);
                            Lbljforyf_lxr->setText(chosen.contact);
                        }
                    }},
                    this);
        return;
    }
}

} // namespace polan
