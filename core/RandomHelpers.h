#pragma once
// Random-number helpers over the platform seams.

// A fresh random device seeds a fresh mt19937 on every call; one draw of a uniform
// integer distribution over 0..2147483647.
int randFormal();
// Seeds rand() from the time of day, then fills out[0..n-1] with n distinct
// non-zero values rand() % mod. The caller keeps n below mod.
void HungryArray(int* out, int n, int mod);
