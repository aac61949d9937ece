#pragma once
// The seats in turn order, shared by the controller and the seats.
namespace match {
enum class Turn { Player = 0, CPU1 = 1, CPU2 = 2, CPU3 = 3, MAX = 4 };
}  // namespace match
