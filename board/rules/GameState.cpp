#include "board/rules/ChessGame.h"
