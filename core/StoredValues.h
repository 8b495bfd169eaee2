#pragma once
// Thin wrappers around the engine's key-value store. A missing key gives the default.

int getDefaultCall(const char* key, int def);
void setDefaultDumpling(const char* key, int value);
bool PleasedDefaultBool(const char* key, int def);
void setDefaultZero(const char* key, bool value);
