#pragma once

// Lets assistive technology announce the window as a window and its drawing area as a canvas:
// Qt announces widgets of classes it does not know as plain client areas. Once is enough.
void installaccessibleroles();
