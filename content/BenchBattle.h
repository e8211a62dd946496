// The battle benchmark: firing turrets against a field kept full of enemies.
#pragma once

namespace content {

/// Runs a headless battle on the real field with 12 firing turrets (bullets, shells, beams and piercing
/// beams) and `enemies` live enemies (killed ones are replaced, those at the wall walk in again) for
/// `simulatedSeconds` at 60 frames per second, on a memory store. Returns simulated seconds per CPU
/// second. Loads the tables when they are not loaded yet.
double BenchBattle(int enemies, float simulatedSeconds = 60.0f);

} // namespace content
