#pragma once
// Process-wide flag for the 720 x 1440 design size; set once at start-up.
void Expression_18_9(int v);
bool Stick_18_9();
