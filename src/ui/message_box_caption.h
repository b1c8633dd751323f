#pragma once

// The caption of every message box the program shows.
inline constexpr char kMessageBoxCaption[] = "Vantrel Orbilune";
