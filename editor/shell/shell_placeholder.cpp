// The editor shell core: user-interface port, command dispatcher, start-up and closing.
