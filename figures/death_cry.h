// The death cry: what a figure screams when it is hurt or killed. The figure itself, every hazard, weapon and
// syringe play it the same way.
#pragma once

namespace ragbox
{

class stick;

/// Plays one of the world controller's first two `stickDead` clips, chosen uniformly, on the figure's own
/// sound source, replacing whatever played there. Nothing without a controller or a sound source.
void deathCry(stick& figure);

} // namespace ragbox
