#pragma once

// Lets assistive technology announce the window as a window and its drawing area as a canvas with
// the points for children:
// Qt announces widgets of classes it does not know as plain client areas. Once is enough.
void installaccessibleroles();
