/*
 * Holds the promotion answer and the filter that picks events out of the log.
 */
#include "tests/rules/RecordingObserver.h"

namespace kalvoran::rules::testing {

void RecordingObserver::OnPromotion(Square f, Square t, char& piece) {
  // Logged before the answer replaces it, so the entry shows the letter offered.
  calls.push_back("OnPromotion " + Move(f, t) + " " + std::string(1, piece));
  if (promotionAnswer != '\0') piece = promotionAnswer;
}

std::vector<std::string> RecordingObserver::Events() const {
  std::vector<std::string> events;
  for (const std::string& call : calls)
    if (call.rfind("On", 0) == 0) events.push_back(call);
  return events;
}

}  // namespace kalvoran::rules::testing
