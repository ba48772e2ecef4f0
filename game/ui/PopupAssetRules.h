// The asset check's popup rules: popup templates are saved switched on and hold their popup on
// the top node (of the class they are named after), and every popup has at least one show animation.
#pragma once

void AddPopupAssetRules();
