#pragma once

// Makes the shop's component classes known to the content loader under their class names, with
// their editor fields and bindable operations. Safe to call more than once.
void RegisterShopComponents();
