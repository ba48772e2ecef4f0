// The asset check's rules for the mining map: every block a shipped map names has a template
// with a tap handler, each block template has one look per state but the last, every drop a
// block can give has a template, the bomb block goes off, and every shop pickaxe has a model.
#pragma once

void AddMapAssetRules();
