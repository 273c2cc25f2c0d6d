// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop scales at which no window can be drawn. Qt takes any number as a scale
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, a screen's dots per inch): at 0 or "nan" it divides
// the screen's size into an integer that overflows and shows no window at all; at 100 a screen
// is ten logical pixels wide. Outside kSmallestScale to kLargestScale, well beyond the 1 to 5
// that desktops offer (Windows at most 500 %), the program writes one line on standard error, in
// Russian and in English, and exits with 1:
//
//   delimchik: Масштаб 0 из QT_SCALE_FACTOR не годится: нужен от 0,5 до 8 / unusable scale 0 from
//     QT_SCALE_FACTOR: it must be from 0.5 to 8
#pragma once

// Below this the window's smallest texts (16 pixels at the scale 1) would cover fewer than 8
// pixels of the screen; at the largest the window, even at its smallest (250 logical pixels wide,
// form1_layout.cpp), is already 2,000 screen pixels wide, more than the screens of most laptops
// show.
inline constexpr double kSmallestScale = 0.5;
inline constexpr double kLargestScale = 8.0;

// Before the application object is made: refuses a scale of every screen that the environment
// gives Qt and Qt would take (QT_SCALE_FACTOR), before Qt divides by it.
void refuseUnusableScaleSettings();

// After it, before the window is made: refuses the scale of the screen that the window opens on,
// whatever made it (QT_SCALE_FACTOR, that screen's factor of QT_SCREEN_SCALE_FACTORS, its dots per
// inch, the window system). The scales of other screens are theirs.
void refuseUnusableScreenScale();
