#pragma once

#include <QIcon>

// The program's icon, a small light clock, in every size it is drawn in.
QIcon AppIcon();

// Makes the compiled-in resources (icon, light pulse) available. The
// resources live in a static library, where nothing else would pull them in.
void InitAppResources();
