#pragma once
// The program's sounds, played synchronously from its resources; silent
// without the resource or a sound device.
namespace services {

void PlayClick();      // a main-window picture button goes down
void PlayHighClick();  // a dialog icon button goes down
void PlayChing();      // the end of start-up

}  // namespace services
