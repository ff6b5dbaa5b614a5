/*
 * Binds a short-lived loopback socket to learn a port number, which is no longer reserved once the
 * socket closes.
 */
#include "tests/support/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int LoopbackPort::unused()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The zeroed sin_port asks for any port; getsockname then overwrites address with the real
    // one.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}
