// Menu choices and shortcut keys become commands here.
#pragma once

void Dispatch(int menu, int item);
