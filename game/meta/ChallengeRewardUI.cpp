/*
 * Fills one reward widget from its data, passing the amount through ValueClamper to get the text;
 * a missing image or label is skipped.
 */
#include "game/meta/ChallengeRewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ValueClamper.h"

namespace Vantor::ChallengeSystem {

void ChallengeRewardUI::Load(const ChallengeRewardData& data) {
    if (icon) icon->sprite = data.Icon();
    if (txtValue) txtValue->SetText(ValueClamper::ClamValue(static_cast<float>(data.amount), 3));
}

} // namespace Vantor::ChallengeSystem
