#pragma once
// The screen's mouse pointer by its classic number: 0 default, 1 arrow, 2 cross, 3 I-beam,
// 11 hourglass, 12 no drop, 13 arrow and hourglass, 15 size all; others show the arrow.
namespace MousePointer {

int Get();
// Sets the pointer for the whole program (an override cursor); 0 puts the default back.
void Set(int pointer);

} // namespace MousePointer
