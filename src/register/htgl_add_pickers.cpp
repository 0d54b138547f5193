// The contract editor's picker buttons: each checks its right, then opens the
// reference window to choose a value for its box.
#include "app/helpers.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/form.h"
#include "refdata/flat_list.h"
#include "refdata/htfl.h"
#include "refdata/pick.h"
#include "refdata/wldwzl.h"
#include "refdata/xmgl.h"
#include "register/htgl_add.h"
#include "register/zdsz.h"

#include <QComboBox>
#include <QLineEdit>

namespace polan {
namespace {

Pick into(QLineEdit *box)
{
    return Pick{[box](const PickResult &chosen) { box->setText(chosen.value); }};
}

// A counterparty brings its contact person along (an empty one clears the box).
Pick into(QLineEdit *box, QLineEdit *contact)
{
    return Pick{[box, contact](const PickResult &chosen) {
        box->setText(chosen.value);
        contact->setText(chosen.contact);
    }};
}

// A list's choice also brings the list's every value into the drop-down.
Pick into(QComboBox *combo)
{
    return Pick{[combo](const PickResult &chosen) {
        combo->clear();
        combo->addItems(chosen.listValues);
        combo->setCurrentText(chosen.value);
    }};
}

template <typename Window> void pickWith(QWidget *parent, const char *right, Pick pick)
{
    if (!HasRight(QLatin1String(right)))
        return;
    Window window(std::move(pick), parent);
    ui::showModal(&window);
}

} // namespace

void Tfrmhtgl_add::EdthtflButtonClick() { pickWith<Tfrmhtfl>(this, "base_htfl", into(Edthtfl)); }
void Tfrmhtgl_add::EdtssxmButtonClick() { pickWith<Tfrmxmgl>(this, "base_xmgl", into(Edtssxm)); }
void Tfrmhtgl_add::EdthtjfButtonClick() { pickWith<Tfrmwldwzl>(this, "base_wldwzl", into(Edthtjf, Edthtjffzr)); }
void Tfrmhtgl_add::EdthtyfButtonClick() { pickWith<Tfrmwldwzl>(this, "base_wldwzl", into(Edthtyf, Edthtyffzr)); }
void Tfrmhtgl_add::Btnhtxs_setClick() { pickWith<Tfrmhtxs_set>(this, "base_htxs_set", into(Cmbhtxs)); }
void Tfrmhtgl_add::Btnzxfs_setClick() { pickWith<Tfrmzxfs_set>(this, "base_zxfs_set", into(Cmbzxfs)); }
void Tfrmhtgl_add::Btnjsfs_setClick() { pickWith<Tfrmjsfs_set>(this, "base_jsfs_set", into(Cmbjsfs)); }
void Tfrmhtgl_add::Btnmoneytype_setClick()
{
    pickWith<Tfrmmoneytype_set>(this, "base_moneytype_set", into(Cmbmoneytype));
}
void Tfrmhtgl_add::Btnzrbm_setClick() { pickWith<Tfrmdepartset>(this, "base_zrbm_set", into(Cmbzrbm)); }
void Tfrmhtgl_add::Btnfzr_setClick() { pickWith<Tfrmzrr_set>(this, "base_zrr_set", into(Cmbzrr)); }
void Tfrmhtgl_add::Btnywy_setClick() { pickWith<Tfrmywy_set>(this, "base_ywy_set", into(Cmbywy)); }
void Tfrmhtgl_add::BtnzdyzdsetClick()
{
    if (!HasRight(QStringLiteral("base_zdy_set")))
        return;
    Tfrmzdsz window(this); // the labels here show new names only when the editor opens again
    ui::showModal(&window);
}

} // namespace polan
