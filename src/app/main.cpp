/*
 * Prints the program's name and exits with code 0.
 */
#include <iostream>

int main() {
    std::cout << "varnok\n";
    return 0;
}
