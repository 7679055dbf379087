#pragma once
// The trees and water tools.

// The stream group's stroke from the view point where the stylus went down.
void RunStreamStroke(int x, int y);
