#pragma once
// The keys of the program's settings, as the user's and the school's files name them.

namespace kalvoran::app::keys {

// The control panel.
inline constexpr const char* kWhitePlayer = "Spiel/Weiss";  // "mensch" or "computer"
inline constexpr const char* kBlackPlayer = "Spiel/Schwarz";
inline constexpr const char* kLevel = "Spiel/Stufe";           // 1…20
inline constexpr const char* kDelay = "Spiel/Verzoegerung";    // 0…50
inline constexpr const char* kTurned = "Ansicht/WeissOben";    // true or false
inline constexpr const char* kLabels = "Ansicht/Koordinaten";  // true or false
inline constexpr const char* kLines = "Ansicht/Linien";        // true or false
// The learner's aids: marks the user turns on, and aids a school may withhold (true while allowed).
inline constexpr const char* kShowLastMove = "Hilfen/LetztenZugZeigen";
inline constexpr const char* kShowTargets = "Hilfen/MoeglicheZuegeZeigen";
inline constexpr const char* kShowThreats = "Hilfen/BedrohteFigurenZeigen";
inline constexpr const char* kHintAllowed = "Hilfen/Tipp";
inline constexpr const char* kReviewAllowed = "Hilfen/PartieAuswerten";
inline constexpr const char* kReviewNotes = "Hilfen/BewertungInPartie";  // the review's marks go into the PGN
inline constexpr const char* kAnalysisAllowed = "Hilfen/Analyse";
// The computer's side: the built-in engine, the random one or an external program.
inline constexpr const char* kOpponent = "gegner";

}  // namespace kalvoran::app::keys
