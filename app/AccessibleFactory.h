#pragma once

// What assistive tools see of the program's own widgets, beyond what Qt
// gives a plain widget:
// - a widget carrying the property kAccessibleWindow is a window (the main
//   and the help window: a plain QWidget window would be a "filler", which
//   screen readers do not take for a window);
// - the speed field is a spin box with a value interface (SpinEditAccessible);
// - the picture box is an image whose description is the last frame's;
// - a widget carrying the property kAccessibleHidden leaves the tree (the
//   hidden light-pulse holder, which is no part of what the user sees).
inline constexpr const char* kAccessibleWindow = "morvalisAccessibleWindow";
inline constexpr const char* kAccessibleHidden = "morvalisAccessibleHidden";

// Installs the factory for the above; safe to call more than once.
void InstallAccessibleFactory();
