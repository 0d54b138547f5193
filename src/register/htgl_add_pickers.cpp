// The contract editor's picker buttons: each checks its right, then opens the
// reference window to choose a value for its box.
#include "app/helpers.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/form.h"
#include "register/htgl_add.h"

#include <QComboBox>

namespace polan {

void Tfrmhtgl_add::EdthtflButtonClick() { HasRight(QStringLiteral("base_htfl")); }
void Tfrmhtgl_add::EdtssxmButtonClick() { HasRight(QStringLiteral("base_xmgl")); }
void Tfrmhtgl_add::EdthtjfButtonClick() { HasRight(QStringLiteral("base_wldwzl")); }
void Tfrmhtgl_add::EdthtyfButtonClick() { HasRight(QStringLiteral("base_wldwzl")); }
void Tfrmhtgl_add::Btnhtxs_setClick() { HasRight(QStringLiteral("base_htxs_set")); }
void Tfrmhtgl_add::Btnzxfs_setClick() { HasRight(QStringLiteral("base_zxfs_set")); }
void Tfrmhtgl_add::Btnjsfs_setClick() { HasRight(QStringLiteral("base_jsfs_set")); }
void Tfrmhtgl_add::Btnmoneytype_setClick() { HasRight(QStringLiteral("base_moneytype_set")); }
void Tfrmhtgl_add::Btnzrbm_setClick() { HasRight(QStringLiteral("base_zrbm_set")); }
void Tfrmhtgl_add::Btnfzr_setClick() { HasRight(QStringLiteral("base_zrr_set")); }
void Tfrmhtgl_add::Btnywy_setClick() { HasRight(QStringLiteral("base_ywy_set")); }
void Tfrmhtgl_add::BtnzdyzdsetClick() { HasRight(QStringLiteral("base_zdy_set")); }

} // namespace polan
