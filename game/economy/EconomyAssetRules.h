// The asset check's rules for the upgrade buttons and the income timer: a button of a power-up
// kind with its button and labels set, and an income timer with an id, a period, its number
// template and parent, and a homing burst of ten arrivals bound to its payment.
#pragma once

void AddEconomyAssetRules();
