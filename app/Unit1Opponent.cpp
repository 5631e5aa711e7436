// "&Gegner…": who plays the computer's side, and that choice applied to the board.
#include <QDialog>
#include <memory>

#include "app/MessageBox.h"
#include "app/OpponentDialog.h"
#include "app/Unit1.h"
#include "board/protocol/UciEnginePlayer.h"

namespace kalvoran::app {

void TForm1::Gegner1Click() {
  OpponentDialog dialog(opponent_, this);
  if (dialog.exec() == QDialog::Accepted) SetOpponent(dialog.Choice());
}

void TForm1::SetOpponent(const OpponentChoice& choice) {
  opponent_ = choice;
  SaveOpponentChoice(choice);
  ApplyOpponent();
}

void TForm1::ApplyOpponent() {
  const bool external = opponent_.kind == OpponentChoice::Kind::External;
  for (const bool white : {true, false}) {
    std::unique_ptr<protocol::Player> player;
    if (external) {
      protocol::UciEnginePlayer::Options options;
      options.program = opponent_.program;
      options.elo = opponent_.elo;
      player = std::make_unique<protocol::UciEnginePlayer>(
          options, [this](const QString& text) { ShowMessage(this, MessageKind::Information, "Informationen", text); });
    }
    ui_.ChessBrd1->SetComputerPlayer(white, std::move(player));
  }
  // The hidden engine box keeps choosing between the built-in engine and random moves.
  if (opponent_.kind == OpponentChoice::Kind::Random)
    ui_.ComboBox2->setCurrentIndex(1);
  else if (ui_.ComboBox2->currentIndex() == 1)
    ui_.ComboBox2->setCurrentIndex(0);
}

}  // namespace kalvoran::app
