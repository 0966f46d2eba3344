#pragma once

// Registers the component classes, data asset kinds and asset loaders of every module with
// content, so that scene files may name them. Modules register from explicit functions, never
// from static initialisers, which the linker drops from static libraries.
void RegisterContent();
