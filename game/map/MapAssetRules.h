// The asset check's rules for the mining map: every block a shipped map names has a template
// ("TNT" waits for the bomb), each block template has one look per state but the last, and
// every drop a block can give has a template.
#pragma once

void AddMapAssetRules();
