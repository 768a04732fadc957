/*
 * Builds the platform application and runs the program block on it.
 */
#include "app/program.h"
#include "platform/application.h"

int main(int argc, char **argv)
{
    nvx::Application app(argc, argv);
    return program::run(app);
}
